#include "TextSearch.h"

#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace {

bool IsAscii(const String& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Canonical caseless form: decomposed, folded, then composed again.
QString Fold(const QString& text) {
    return text.normalized(QString::NormalizationForm_D)
        .toCaseFolded()
        .normalized(QString::NormalizationForm_C);
}

// Where the grapheme clusters of text start, in UTF-16 units, with text.size() last.
std::vector<int> ClusterStarts(const QString& text) {
    std::vector<int> starts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (int pos = 0; pos >= 0 && pos < text.size(); pos = finder.toNextBoundary())
        starts.push_back(pos);
    starts.push_back(static_cast<int>(text.size()));
    return starts;
}

} // namespace

TTextPattern::TTextPattern(const String& pattern)
    : FFolded(Fold(QString::fromStdString(pattern)).toStdString()), FAscii(IsAscii(FFolded)) {}

bool TTextPattern::Narrows(const TTextPattern& shorter) const {
    // Folding keeps one code point per code point, and an ASCII character is a whole
    // character of its own: every occurrence of a longer ASCII pattern holds each of
    // its parts on character boundaries.
    return FAscii && shorter.FAscii && FFolded.find(shorter.FFolded) != String::npos;
}

TTextRange TTextPattern::FindIn(const String& text) const {
    if (FFolded.empty()) return {0, 0};
    if (!IsAscii(text)) return FindInUnicode(text);
    // Folding maps no other character to ASCII, so an ASCII text holds ASCII patterns only.
    if (!FAscii) return {};
    const auto n = text.size(), m = FFolded.size();
    for (size_t i = 0; i + m <= n; ++i) {
        size_t k = 0;
        while (k < m && AsciiLower(text[i + k]) == FFolded[k])
            ++k;
        if (k == m) return {static_cast<int>(i), static_cast<int>(m)};
    }
    return {};
}

TTextRange TTextPattern::FindInUnicode(const String& text) const {
    const QString source = QString::fromStdString(text);
    const std::vector<int> starts = ClusterStarts(source);
    // The folded text, and for each cluster where it begins there and in the UTF-8 source.
    QString folded;
    std::vector<int> foldedStarts, byteStarts;
    int bytes = 0;
    for (size_t k = 0; k + 1 < starts.size(); ++k) {
        const QString cluster = source.mid(starts[k], starts[k + 1] - starts[k]);
        foldedStarts.push_back(static_cast<int>(folded.size()));
        byteStarts.push_back(bytes);
        folded += Fold(cluster);
        bytes += static_cast<int>(cluster.toUtf8().size());
    }
    foldedStarts.push_back(static_cast<int>(folded.size()));
    byteStarts.push_back(bytes);

    const QString pattern = QString::fromStdString(FFolded);
    auto clusterAt = [&foldedStarts](qsizetype pos) {
        const auto it = std::lower_bound(foldedStarts.begin(), foldedStarts.end(), pos);
        return it != foldedStarts.end() && *it == pos ? static_cast<int>(it - foldedStarts.begin())
                                                      : -1;
    };
    for (qsizetype at = folded.indexOf(pattern); at >= 0; at = folded.indexOf(pattern, at + 1)) {
        const int first = clusterAt(at), end = clusterAt(at + pattern.size());
        if (first >= 0 && end >= 0) return {byteStarts[first], byteStarts[end] - byteStarts[first]};
    }
    return {};
}

bool IsPrintableCharacter(char32_t c) {
    return QChar::isPrint(c);
}

String Utf8Of(char32_t c) {
    return QString::fromUcs4(&c, 1).toStdString();
}

String WithoutLastCharacter(const String& text) {
    const QString source = QString::fromStdString(text);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, source);
    finder.toEnd();
    const qsizetype last = finder.toPreviousBoundary();
    return last <= 0 ? String() : source.left(last).toStdString();
}
