#pragma once

#include <QString>

namespace glimmox {

// Who presents the investor reports of this user: the sponsor's name, the logo file and the
// disclaimer the Preferences keep in the settings under "Report/". A disclaimer never set is
// the default one; a disclaimer cleared stays empty, and the report then has none.
struct SponsorSettings
{
    QString sponsorName;
    QString logoPath;
    QString disclaimer = defaultDisclaimer();

    // A sponsor's usual words for a projection shown to investors. It is report text, and
    // reports are written in English whatever the user's language.
    static QString defaultDisclaimer();

    // The kept settings; what is not kept (or not text) has its default.
    static SponsorSettings load();
    void save() const;

    friend bool operator==(const SponsorSettings&, const SponsorSettings&) = default;
};

} // namespace glimmox
