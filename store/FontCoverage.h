#pragma once

#include <memory>
#include <QList>
#include <QString>
#include <QStringList>

namespace glimmox {

// The installed TrueType fonts a PDF can embed, found through fontconfig, in order of
// preference: DejaVu Sans first, then the fonts fontconfig deems closest to it.
class FallbackFonts
{
public:
    struct Face
    {
        QString file;
        int index = 0; // the face within a TrueType collection (.ttc)

        friend bool operator==(const Face&, const Face&) = default;
    };

    // The fonts of the system's fontconfig configuration.
    FallbackFonts();
    // Only the fonts in `folders` (and their subfolders), in the same order of preference.
    explicit FallbackFonts(const QStringList& folders);
    ~FallbackFonts();
    FallbackFonts(const FallbackFonts&) = delete;
    FallbackFonts& operator=(const FallbackFonts&) = delete;

    qsizetype size() const;
    const Face& face(qsizetype index) const;
    bool covers(qsizetype index, char32_t codePoint) const;
    // The index of the first font from `from` on that covers `codePoint`, or -1.
    qsizetype firstCovering(char32_t codePoint, qsizetype from = 0) const;

private:
    struct Candidate;
    QList<Candidate> m_candidates;
};

} // namespace glimmox
