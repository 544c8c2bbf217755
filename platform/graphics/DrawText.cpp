// DrawText: lines, word wrap, end ellipsis, the ampersand prefix, alignment, clipping and
// a marked range (a search hit), laid out in the text's own frame so rotated fonts work
// the same way.
#include "Canvas_p.h"
#include "Fonts_p.h"
#include "GraphicsHost_p.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

struct TTextLine {
    QString Text;
    int Underline = -1; // index of the prefixed character, -1 for none
    // The marked characters [MarkStart, MarkEnd) of this line; empty for none.
    int MarkStart = 0;
    int MarkEnd = 0;
};

// A mark as UTF-16 positions of the text.
struct TMark {
    int Start = 0;
    int End = 0;
};

// The paragraph as it is, with the part of the mark that falls on it; the paragraph
// starts at offset in the mark's positions.
TTextLine Unprefixed(const QString& text, TMark mark, int offset) {
    const int size = static_cast<int>(text.size());
    return {text, -1, std::clamp(mark.Start - offset, 0, size),
            std::clamp(mark.End - offset, 0, size)};
}

// Removes the ampersand prefixes: "&x" underlines x and "&&" is a literal ampersand.
// The mark follows the characters it covers.
TTextLine StripPrefix(const QString& text, TMark mark, int offset) {
    if (!text.contains(u'&')) return Unprefixed(text, mark, offset);
    TTextLine line;
    auto follow = [&](int source) {
        if (source + offset == mark.Start) line.MarkStart = line.Text.size();
        if (source + offset == mark.End) line.MarkEnd = line.Text.size();
    };
    for (int i = 0; i < text.size(); ++i) {
        follow(i);
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != u'&' && line.Underline < 0) line.Underline = line.Text.size();
        }
        line.Text += text[i];
    }
    follow(text.size());
    if (line.MarkEnd < line.MarkStart) line.MarkEnd = line.MarkStart = 0;
    return line;
}

TTextLine Slice(const TTextLine& line, int from, int to) {
    TTextLine part{line.Text.mid(from, to - from), -1};
    if (line.Underline >= from && line.Underline < to) part.Underline = line.Underline - from;
    part.MarkStart = std::clamp(line.MarkStart - from, 0, to - from);
    part.MarkEnd = std::clamp(line.MarkEnd - from, 0, to - from);
    return part;
}

int TrimmedEnd(const QString& text, int from, int to) {
    while (to > from && text[to - 1] == u' ')
        --to;
    return to;
}

// Greedy wrap at spaces; a word wider than the line stays whole on its own line.
void WrapInto(std::vector<TTextLine>& lines, const TTextLine& paragraph, const TFont& font,
              int width) {
    const QString& text = paragraph.Text;
    const int n = text.size();
    int pos = 0;
    do {
        int fit = -1;
        for (int i = pos; i <= n; ++i) {
            if (i < n && text[i] != u' ') continue;
            const int end = TrimmedEnd(text, pos, i);
            if (end == pos && i < n) continue;
            if (TextAdvance(font, text.mid(pos, end - pos)) > width) break;
            fit = i;
        }
        if (fit < 0) {
            fit = pos;
            while (fit < n && text[fit] != u' ')
                ++fit;
        }
        lines.push_back(Slice(paragraph, pos, TrimmedEnd(text, pos, fit)));
        pos = fit;
        while (pos < n && text[pos] == u' ')
            ++pos;
    } while (pos < n);
}

void ApplyEndEllipsis(TTextLine& line, const TFont& font, int width) {
    if (TextAdvance(font, line.Text) <= width) return;
    const QString dots = QStringLiteral("...");
    // The longest start that fits with the dots: a search by halves, since a caption may
    // be very long and each measure costs its length.
    int keep = 0;
    int tooLong = static_cast<int>(line.Text.size());
    while (tooLong - keep > 1) {
        const int mid = keep + (tooLong - keep) / 2;
        if (TextAdvance(font, line.Text.left(mid) + dots) > width)
            tooLong = mid;
        else
            keep = mid;
    }
    line.Text = line.Text.left(keep) + dots;
    if (line.Underline >= keep) line.Underline = -1;
    line.MarkStart = std::min(line.MarkStart, keep);
    line.MarkEnd = std::min(line.MarkEnd, keep);
}

std::vector<TTextLine> LayOut(const QString& text, unsigned flags, const TFont& font, int width,
                              TMark mark) {
    QStringList paragraphs;
    if ((flags & DT_SINGLELINE) || (!text.contains(u'\n') && !text.contains(u'\r')))
        paragraphs << text;
    else
        paragraphs = QString(text)
                         .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                         .replace(u'\r', u'\n')
                         .split(u'\n');
    std::vector<TTextLine> lines;
    // A line break counts as one character in the mark's positions.
    int offset = 0;
    for (const QString& paragraph : paragraphs) {
        const TTextLine stripped = flags & DT_NOPREFIX ? Unprefixed(paragraph, mark, offset)
                                                       : StripPrefix(paragraph, mark, offset);
        offset += static_cast<int>(paragraph.size()) + 1;
        if ((flags & DT_WORDBREAK) && !(flags & DT_SINGLELINE))
            WrapInto(lines, stripped, font, width);
        else
            lines.push_back(stripped);
    }
    if (flags & DT_END_ELLIPSIS)
        for (TTextLine& line : lines)
            ApplyEndEllipsis(line, font, width);
    return lines;
}

// Whether every glyph, overhangs included, and every background falls inside the
// width x height box the lines are laid out in.
bool StaysInside(const std::vector<TTextLine>& lines, const std::vector<int>& lefts,
                 const TFont& font, int top, int lineHeight, int width, int height) {
    if (top < 0 || top + lineHeight * static_cast<int>(lines.size()) > height) return false;
    const QFontMetrics& metrics = HostFontMetrics(font);
    const int overhangLeft = std::max(0, -metrics.minLeftBearing());
    const int overhangRight = std::max(0, -metrics.minRightBearing());
    for (size_t i = 0; i < lines.size(); ++i)
        if (lefts[i] - overhangLeft < 0 ||
            lefts[i] + TextAdvance(font, lines[i].Text) + overhangRight > width)
            return false;
    return true;
}

// The mark's byte range of the UTF-8 text in UTF-16 positions.
TMark MarkOf(const String& text, TTextRange range) {
    if (!range.Found() || range.Length <= 0) return {};
    const int start = static_cast<int>(QString::fromUtf8(text.data(), range.Start).size());
    const int length =
        static_cast<int>(QString::fromUtf8(text.data() + range.Start, range.Length).size());
    return {start, start + length};
}

int DrawLaidOut(TCanvas& canvas, const String& text, TRect& r, unsigned flags, TMark mark,
                TColor markColor) {
    const TFont& font = canvas.Font();
    const int lineHeight = ClassicTextMetric(font).Height();
    // As on the platform: an empty text reports one line but measures no area
    // unless it is a single line.
    if (text.empty()) {
        if (flags & DT_CALCRECT) {
            r.Right = r.Left;
            r.Bottom = r.Top + (flags & DT_SINGLELINE ? lineHeight : 0);
        }
        return lineHeight;
    }
    const int width = r.Width(), height = r.Height();
    const std::vector<TTextLine> lines =
        LayOut(QString::fromStdString(text), flags, font, width, mark);
    const int textHeight = lineHeight * static_cast<int>(lines.size());

    if (flags & DT_CALCRECT) {
        int widest = 0;
        for (const TTextLine& line : lines)
            widest = std::max(widest, TextAdvance(font, line.Text));
        // A wrapped text keeps the given width unless a single word needs more.
        if (flags & DT_WORDBREAK) widest = std::max(widest, width);
        r.Right = r.Left + widest;
        r.Bottom = r.Top + textHeight;
        return textHeight;
    }

    QPainter* p = canvas.Painter();
    if (!p) return textHeight;
    int top = 0;
    if (flags & DT_SINGLELINE) {
        if (flags & DT_VCENTER)
            top = (height - lineHeight) / 2;
        else if (flags & DT_BOTTOM)
            top = height - lineHeight;
    }
    std::vector<int> lefts;
    lefts.reserve(lines.size());
    for (const TTextLine& line : lines) {
        int x = 0;
        if (flags & DT_CENTER)
            x = (width - TextAdvance(font, line.Text)) / 2;
        else if (flags & DT_RIGHT)
            x = width - TextAdvance(font, line.Text);
        lefts.push_back(x);
    }
    // Turned text is laid out in its own frame; upright text that stays inside r needs
    // neither that frame nor a clip, and a clip costs Qt more than the text itself.
    const bool turned = font.Orientation() != 0;
    const bool clip = !(flags & DT_NOCLIP) &&
                      (turned || !StaysInside(lines, lefts, font, top, lineHeight, width, height));
    const bool ownFrame = turned || clip;
    if (ownFrame) {
        p->save();
        p->translate(r.Left, r.Top);
        p->rotate(-font.Orientation() / 10.0);
        if (clip) p->setClipRect(QRect(0, 0, width, height), Qt::IntersectClip);
    }
    const int originX = ownFrame ? 0 : r.Left, originY = ownFrame ? 0 : r.Top;
    const TBrush& brush = canvas.Brush();
    const TColor background = brush.Style() == bsClear ? clNone : brush.Color();
    for (size_t i = 0; i < lines.size(); ++i) {
        const TTextLine& line = lines[i];
        if (line.MarkEnd > line.MarkStart && markColor != clNone) {
            const int x = originX + lefts[i];
            const int from = x + TextAdvance(font, line.Text.left(line.MarkStart));
            const int to = x + TextAdvance(font, line.Text.left(line.MarkEnd));
            p->fillRect(QRect(from, originY + top, to - from, lineHeight), HostColor(markColor));
        }
        PaintTextLine(*p, font, background, originX + lefts[i], originY + top, line.Text,
                      line.Underline);
        top += lineHeight;
    }
    if (ownFrame) p->restore();
    return textHeight;
}

} // namespace

int DrawText(TCanvas& canvas, const String& text, TRect& r, unsigned flags) {
    return DrawLaidOut(canvas, text, r, flags, TMark{}, clNone);
}

int DrawTextEx(TCanvas& canvas, const String& text, TRect& r, unsigned flags) {
    return DrawText(canvas, text, r, flags);
}

int DrawTextMarked(TCanvas& canvas, const String& text, TRect& r, unsigned flags, TTextRange mark,
                   TColor markColor) {
    return DrawLaidOut(canvas, text, r, flags, MarkOf(text, mark), markColor);
}
