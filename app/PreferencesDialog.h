#pragma once

#include "app/SponsorSettings.h"

#include <QByteArray>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace glimmox {

// "Preferences" (Ctrl+,): who presents the investor reports, a sponsor's name, a logo (a PNG
// or SVG file, chosen through the file chooser, shown in a preview, cleared by its button)
// and a disclaimer. OK keeps them in the settings; Cancel keeps nothing. A logo file that is
// not a small PNG or SVG image is refused with its reason, and the logo stays as it was.
class PreferencesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PreferencesDialog(QWidget* parent = nullptr);

    // What the dialog holds now.
    SponsorSettings settings() const;

    QLineEdit* sponsorNameField() const { return m_sponsorName; }
    QPlainTextEdit* disclaimerField() const { return m_disclaimer; }
    QLabel* logoPreview() const { return m_logoPreview; }
    QLabel* logoStatus() const { return m_logoStatus; }
    QPushButton* chooseLogoButton() const { return m_chooseLogo; }
    QPushButton* clearLogoButton() const { return m_clearLogo; }
    QPushButton* defaultDisclaimerButton() const { return m_defaultDisclaimer; }

    // Asks for a logo file and takes it when it is an image the report can draw.
    void chooseLogo();
    void clearLogo();

    void accept() override;

    static constexpr QSize previewSize{160, 48};

private:
    void showLogo(const QString& path, const QByteArray& bytes);

    QLineEdit* m_sponsorName = nullptr;
    QLabel* m_logoPreview = nullptr;
    QLabel* m_logoStatus = nullptr;
    QPushButton* m_chooseLogo = nullptr;
    QPushButton* m_clearLogo = nullptr;
    QPlainTextEdit* m_disclaimer = nullptr;
    QPushButton* m_defaultDisclaimer = nullptr;
    QString m_logoPath;
};

} // namespace glimmox
