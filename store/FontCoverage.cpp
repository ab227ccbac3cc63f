#include "FontCoverage.h"

#include <fontconfig/fontconfig.h>

#include <QFileInfo>

namespace glimmox {

struct FallbackFonts::Candidate
{
    Face face;
    // Shared so that copies of the candidate list, which QList makes freely, stay cheap.
    std::shared_ptr<FcCharSet> charset;
};

namespace {

// libharu embeds fonts with TrueType outlines only: no CFF-flavoured OpenType, no bitmaps.
bool embeddable(FcPattern* font)
{
    FcChar8* format = nullptr;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch
        || qstrcmp(reinterpret_cast<const char*>(format), "TrueType") != 0) {
        return false;
    }
    FcBool scalable = FcFalse;
    if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable) {
        return false;
    }
    FcBool variable = FcFalse;
    if (FcPatternGetBool(font, FC_VARIABLE, 0, &variable) == FcResultMatch && variable) {
        return false;
    }
    return true;
}

} // namespace

FallbackFonts::FallbackFonts()
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    if (!fonts) {
        return;
    }
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* file = nullptr;
        FcCharSet* charset = nullptr;
        int index = 0;
        if (!embeddable(font) || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch
            || FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) {
            continue;
        }
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        const QString path = QString::fromUtf8(reinterpret_cast<const char*>(file));
        if (!QFileInfo(path).isFile()) {
            continue;
        }
        m_candidates.append(Candidate{{path, index}, std::shared_ptr<FcCharSet>(FcCharSetCopy(charset), FcCharSetDestroy)});
    }
    FcFontSetDestroy(fonts);
}

FallbackFonts::~FallbackFonts() = default;

std::optional<FallbackFonts::Face> FallbackFonts::faceFor(const QString& text) const
{
    const QList<uint> codePoints = text.toUcs4();
    const Candidate* best = nullptr;
    qsizetype bestCovered = -1;
    for (const Candidate& candidate : m_candidates) {
        qsizetype covered = 0;
        for (const uint codePoint : codePoints) {
            covered += FcCharSetHasChar(candidate.charset.get(), codePoint) ? 1 : 0;
        }
        if (covered == codePoints.size()) {
            return candidate.face;
        }
        if (covered > bestCovered) {
            best = &candidate;
            bestCovered = covered;
        }
    }
    return best ? std::optional<Face>(best->face) : std::nullopt;
}

} // namespace glimmox
