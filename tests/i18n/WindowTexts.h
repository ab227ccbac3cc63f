#pragma once

// The helpers that start one program's window as its main() does, translations included,
// and print what the user reads in it, one text a line: "language: de" (empty when the
// English source stays), then "title: …", "menu: &Datei", "label: …" (a line break as \n), "button:
// …", "tooltip: …", "tab: …", "qt: …" for a text of Qt's own (the Cancel button of a dialog), and
// "shortcut: …" for the keys of every action of the window, in the same order in any language.
// Then, with a deal added, "figure: …" for the numbers the window shows (printFigureTexts).

#include <cstdio>
#include <QAbstractButton>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

namespace glimmox::testing {

inline void printText(const char* kind, const QString& text)
{
    if (!text.isEmpty()) {
        // One line each: a line break inside a text shows as "\n".
        const QString line = QString(text).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        std::printf("%s: %s\n", kind, line.toUtf8().constData());
    }
}

inline void printWindowTexts(const QString& language, QMainWindow& window)
{
    std::printf("language: %s\n", language.toUtf8().constData());
    printText("title", window.windowTitle());
    for (const QAction* menu : window.menuBar()->actions()) {
        printText("menu", menu->text());
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        printText("label", label->text());
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        printText("button", button->text());
        printText("tooltip", button->toolTip());
    }
    for (const QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        for (int index = 0; index < tabs->count(); ++index) {
            printText("tab", tabs->tabText(index));
        }
    }
    const QDialogButtonBox box(QDialogButtonBox::Cancel);
    printText("qt", box.button(QDialogButtonBox::Cancel)->text());
    for (const QAction* action : window.findChildren<QAction*>()) {
        for (const QKeySequence& key : action->shortcuts()) {
            printText("shortcut", key.toString(QKeySequence::PortableText));
        }
    }
    std::fflush(stdout);
}

// The figures the window shows once a deal is in it: "figure: …" for every label whose
// text has a digit (money, percents, ratios, dates), in the locale the program started in.
inline void printFigureTexts(QMainWindow& window)
{
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text().contains(QRegularExpression(QStringLiteral("\\d")))) {
            printText("figure", label->text());
        }
    }
    std::fflush(stdout);
}

// Waits for `done`, letting the window's events run, until it holds or a minute has gone.
template <typename Condition> void waitFor(Condition done)
{
    QDeadlineTimer deadline(60000);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

// When GLIMMOX_SCREENSHOT_DIR names a folder, the window as the user sees it, in
// "<name>-<language>.png" there (language "en" for the English source), to look at.
inline void saveWindowPicture(QMainWindow& window, const QString& name, const QString& language)
{
    const QString folder = qEnvironmentVariable("GLIMMOX_SCREENSHOT_DIR");
    if (folder.isEmpty()) {
        return;
    }
    window.resize(1400, 900);
    QCoreApplication::processEvents();
    const QString file =
        QStringLiteral("%1-%2.png").arg(name, language.isEmpty() ? QStringLiteral("en") : language);
    window.grab().save(QDir(folder).filePath(file));
}

// The same for a sheet or a dialog in front of the window, at the size it has.
inline void saveWidgetPicture(QWidget& widget, const QString& name, const QString& language)
{
    const QString folder = qEnvironmentVariable("GLIMMOX_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        const QString file = QStringLiteral("%1-%2.png")
                                 .arg(name, language.isEmpty() ? QStringLiteral("en") : language);
        widget.grab().save(QDir(folder).filePath(file));
    }
}

} // namespace glimmox::testing
