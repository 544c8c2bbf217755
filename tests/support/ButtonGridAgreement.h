// Checks that a button group's hit test, its button slots and its painted faces agree, for
// any group whose PaintControl the test can call and whose selection shows (gboGroupStyle).
#pragma once

#include "ButtonGroup.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <initializer_list>

template <typename Group> QImage PaintedSurface(Group& group) {
    QImage image(group.ClientWidth(), group.ClientHeight(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    group.Canvas().BeginPaint(&painter);
    group.PaintControl();
    group.Canvas().EndPaint();
    return image;
}

// Every button in view: the hit test finds it at its slot's corners and centre and not one
// pixel outside within the client area (no pointer reaches the control elsewhere), and
// selecting it changes pixels inside its slot only, the first of them
// faceInset + 1 pixels in from the slot's corner. inView is how many buttons the view shows.
template <typename Group> void ExpectGridAgrees(Group& group, int faceInset, int inView) {
    group.SetItemIndex(-1);
    const QImage plain = PaintedSurface(group);
    int shown = 0;
    for (int i = 0; i < group.Items()->Count(); ++i) {
        if (!group.ButtonInView(i)) continue;
        ++shown;
        SCOPED_TRACE(testing::Message() << "button " << i);
        const TRect s = group.ButtonSlot(i);
        const TPoint centre = Point((s.Left + s.Right) / 2, (s.Top + s.Bottom) / 2);
        for (TPoint p : {Point(s.Left, s.Top), Point(s.Right - 1, s.Top),
                         Point(s.Left, s.Bottom - 1), Point(s.Right - 1, s.Bottom - 1), centre})
            EXPECT_EQ(group.IndexOfButtonAt(p.X, p.Y), i) << "inside at " << p.X << "," << p.Y;
        for (TPoint p : {Point(s.Left - 1, centre.Y), Point(s.Right, centre.Y),
                         Point(centre.X, s.Top - 1), Point(centre.X, s.Bottom)})
            if (PtInRect(group.ClientRect(), p)) {
                EXPECT_NE(group.IndexOfButtonAt(p.X, p.Y), i) << "outside at " << p.X << "," << p.Y;
            }

        group.SetItemIndex(i);
        const QImage selected = PaintedSurface(group);
        group.SetItemIndex(-1);
        const int in = faceInset + 1;
        EXPECT_NE(selected.pixel(s.Left + in, s.Top + in), plain.pixel(s.Left + in, s.Top + in))
            << "the face starts " << in << " pixels in";
        int changedOutside = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                if (!PtInRect(s, Point(x, y)) && selected.pixel(x, y) != plain.pixel(x, y))
                    ++changedOutside;
        EXPECT_EQ(changedOutside, 0);
    }
    EXPECT_EQ(shown, inView);
}
