// DrawText: lines, word wrap, end ellipsis, the ampersand prefix, alignment and
// clipping, laid out in the text's own frame so rotated fonts work the same way.
#include "Canvas_p.h"
#include "Fonts_p.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include <vector>

namespace {

struct TTextLine {
    QString Text;
    int Underline = -1; // index of the prefixed character, -1 for none
};

// Removes the ampersand prefixes: "&x" underlines x and "&&" is a literal ampersand.
TTextLine StripPrefix(const QString& text) {
    if (!text.contains(u'&')) return {text, -1};
    TTextLine line;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != u'&' && line.Underline < 0) line.Underline = line.Text.size();
        }
        line.Text += text[i];
    }
    return line;
}

TTextLine Slice(const TTextLine& line, int from, int to) {
    TTextLine part{line.Text.mid(from, to - from), -1};
    if (line.Underline >= from && line.Underline < to) part.Underline = line.Underline - from;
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
    int keep = line.Text.size();
    while (keep > 0 && TextAdvance(font, line.Text.left(keep) + dots) > width)
        --keep;
    line.Text = line.Text.left(keep) + dots;
    if (line.Underline >= keep) line.Underline = -1;
}

std::vector<TTextLine> LayOut(const QString& text, unsigned flags, const TFont& font, int width) {
    QStringList paragraphs;
    if ((flags & DT_SINGLELINE) || (!text.contains(u'\n') && !text.contains(u'\r')))
        paragraphs << text;
    else
        paragraphs = QString(text)
                         .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                         .replace(u'\r', u'\n')
                         .split(u'\n');
    std::vector<TTextLine> lines;
    for (const QString& paragraph : paragraphs) {
        const TTextLine stripped =
            flags & DT_NOPREFIX ? TTextLine{paragraph, -1} : StripPrefix(paragraph);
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

} // namespace

int DrawText(TCanvas& canvas, const String& text, TRect& r, unsigned flags) {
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
    const std::vector<TTextLine> lines = LayOut(QString::fromStdString(text), flags, font, width);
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
        PaintTextLine(*p, font, background, originX + lefts[i], originY + top, lines[i].Text,
                      lines[i].Underline);
        top += lineHeight;
    }
    if (ownFrame) p->restore();
    return textHeight;
}

int DrawTextEx(TCanvas& canvas, const String& text, TRect& r, unsigned flags) {
    return DrawText(canvas, text, r, flags);
}
