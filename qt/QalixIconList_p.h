// The image list behind a widget's icons: each QIcon once, drawn from the icon itself at
// the list's size and the painter's device pixel ratio, so that icons stay sharp on
// high-density screens. The pixels the engine reads (drag pictures, descriptions) are the
// icons rendered at the plain ratio.
#pragma once

#include "ImgList.h"

#include <QIcon>
#include <QSize>

#include <vector>

class QalixIconList : public TImageList {
public:
    explicit QalixIconList(TComponent* owner);

    // The index of icon in the list, added on first use; -1 for a null icon.
    int indexOf(const QIcon& icon);
    // A null icon outside the list.
    QIcon icon(int index) const;

    QSize imageSize() const { return {Width(), Height()}; }
    // Renders every icon again at the new size; the engine lays out for it.
    void setImageSize(QSize size);

    void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true) const override;

private:
    int addRendered(const QIcon& icon);

    std::vector<QIcon> m_icons;
};
