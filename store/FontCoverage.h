#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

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

    FallbackFonts();
    ~FallbackFonts();
    FallbackFonts(const FallbackFonts&) = delete;
    FallbackFonts& operator=(const FallbackFonts&) = delete;

    // The first font that covers every character of `text`; when none covers them all,
    // the one covering the most. Absent only when no usable font is installed.
    std::optional<Face> faceFor(const QString& text) const;

private:
    struct Candidate;
    QList<Candidate> m_candidates;
};

} // namespace glimmox
