/*
 * Runs save, open and export through DealFileManager with a real QFileDialog on the screen. The
 * manager's calls return only after the dialog closes, so a test first creates a DialogAnswerer,
 * whose timer fires in the event loop that runs during the call and passes the visible dialog to
 * the test's callback. Callbacks type names through typeFileName or press Escape, and copy what
 * they saw into locals that are checked after the call. The fixture gives the shared manager a
 * DialogFileChooser, shows a parent window, and removes the chooser again at the end.
 */
#include "app/DialogFileChooser.h"
#include "store/DealFileManager.h"
#include "store/RecentFiles.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace glimmox {
namespace {

Deal sampleDeal(const QString& name)
{
    return Deal{.name = name,
                .purchasePrice = 250000,
                .downPayment = 50000,
                .loanAmount = 200000,
                .interestRate = 6.5,
                .monthlyRent = 2000,
                .expenses = 6000};
}

// Waits for the next visible file dialog and hands it to `answer`; a dialog that never comes
// or is never answered fails the test instead of hanging it.
class DialogAnswerer
{
public:
    // Must be built before the call that opens the dialog, because that call blocks the test until
    // the dialog closes. Polling ends when this object goes out of scope.
    explicit DialogAnswerer(std::function<void(QFileDialog*)> answer)
        : m_answer(std::move(answer))
    {
        m_poll.setInterval(20);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
    }

    bool answered() const { return m_answered; }

private:
    void poll()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            if (!dialog || !dialog->isVisible()) {
                continue;
            }
            if (!m_answered) {
                // Set before the callback runs, so a dialog is handed over at most once; later
                // polls that still find one visible count as idle.
                m_answered = true;
                m_answer(dialog);
            } else if (++m_idlePolls > 250) {
                // At 20 ms a poll, more than 250 idle polls is about five seconds. Rejecting the
                // dialog lets the blocked call return as cancelled.
                ADD_FAILURE() << "the dialog stayed open";
                dialog->reject();
            }
            return;
        }
    }

    std::function<void(QFileDialog*)> m_answer;
    QTimer m_poll;
    bool m_answered = false;
    int m_idlePolls = 0;
};

// A failed ASSERT here leaves this helper but not the test; the dialog then stays open until the
// answerer's idle limit rejects it.
void typeFileName(QFileDialog* dialog, const QString& text)
{
    // These object names belong to the widgets of Qt's own file dialog. A native platform dialog
    // has no such children, and the assert would fail.
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    // The completer's list of matching names pops up once the folder has been read; Escape
    // closes it, as a user would before clicking the button.
    QCompleter* completer = edit->completer();
    // If no list pops up within 500 ms, the click goes ahead without Escape, which would otherwise
    // reach the dialog and cancel it.
    if (completer && QTest::qWaitFor([&] { return completer->popup()->isVisible(); }, 500)) {
        QTest::keyClick(completer->popup(), Qt::Key_Escape);
    }
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(buttons, nullptr);
    const bool saving = dialog->acceptMode() == QFileDialog::AcceptSave;
    QPushButton* accept = buttons->button(saving ? QDialogButtonBox::Save : QDialogButtonBox::Open);
    ASSERT_NE(accept, nullptr);
    // The button reads "Open" for a folder and "Save" for a file name once the dialog has
    // looked at what was typed; clicking earlier would open a folder instead.
    const QString label = saving ? QCoreApplication::translate("QFileDialog", "&Save")
                                 : QCoreApplication::translate("QFileDialog", "&Open");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return accept->text() == label && accept->isEnabled(); }, 2000))
        << accept->text().toStdString();
    QTest::mouseClick(accept, Qt::LeftButton);
}

class RealFileDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        DealFileManager::shared().setFileChooser(std::make_shared<DialogFileChooser>());
        // The save and open test compares the whole recent list, so entries left by earlier tests
        // must go.
        RecentFiles::clear();
        window.resize(400, 300);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void TearDown() override
    {
        RecentFiles::clear();
        // The manager is shared by the whole process, so the chooser must not outlast this test.
        DealFileManager::shared().setFileChooser(nullptr);
    }

    QString path(const QString& name) const { return m_folder.filePath(name); }

    QWidget window;

private:
    QTemporaryDir m_folder;
};

TEST_F(RealFileDialog, SavesWhereTheUserTypesAndOpensItAgain)
{
    const Deal deal = sampleDeal(QStringLiteral("Main St"));
    QString title;
    QString proposed;
    QPointer<QWidget> parent;
    Qt::WindowModality modality = Qt::NonModal;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    // The locals start with values other than the expected ones, so the later checks pass only if
    // the callback really ran.
    const DialogAnswerer saveAnswer([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        proposed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        parent = dialog->parentWidget();
        modality = dialog->windowModality();
        mode = dialog->acceptMode();
        // Done after the proposed name is read and before typing, so that the bare name "Main"
        // resolves to Main.json in the temporary folder.
        dialog->setDirectory(path(QString()));
        typeFileName(dialog, QStringLiteral("Main"));
    });
    const auto saved = DealFileManager::shared().saveDealToFile(deal);
    ASSERT_TRUE(saveAnswer.answered());
    ASSERT_TRUE(saved) << saved.error().localizedDescription.toStdString();
    EXPECT_EQ(*saved, path(QStringLiteral("Main.json")))
        << "the JSON suffix is added to a bare name";
    EXPECT_EQ(title, QStringLiteral("Save Deal"));
    EXPECT_EQ(proposed, QStringLiteral("Main St.json"));
    EXPECT_EQ(parent, &window);
    EXPECT_EQ(modality, Qt::WindowModal);
    EXPECT_EQ(mode, QFileDialog::AcceptSave);

    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    QStringList filters;
    QString startFolder;
    // saveAnswer is still polling here, but it has already answered, so it leaves this dialog to
    // openAnswer and merely counts idle polls.
    const DialogAnswerer openAnswer([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        fileMode = dialog->fileMode();
        filters = dialog->nameFilters();
        startFolder = dialog->directory().absolutePath();
        typeFileName(dialog, QStringLiteral("Main.json"));
    });
    const auto opened = DealFileManager::shared().loadDealFromFile();
    ASSERT_TRUE(opened) << opened.error().localizedDescription.toStdString();
    EXPECT_EQ(title, QStringLiteral("Open Deal"));
    EXPECT_EQ(fileMode, QFileDialog::ExistingFile) << "one existing file";
    EXPECT_EQ(filters, QStringList{QStringLiteral("JSON files (*.json)")});
    EXPECT_EQ(QDir(startFolder), QDir(path(QString()))) << "starts in the folder used last";
    EXPECT_EQ(opened->first.id, deal.id);
    // Saving and then opening the same path leaves one entry, not two.
    EXPECT_EQ(RecentFiles::list(), QStringList{*saved});
}

TEST_F(RealFileDialog, EscapeCancels)
{
    const DialogAnswerer answer(
        [](QFileDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    const auto exported =
        DealFileManager::shared().exportToCSV({sampleDeal(QStringLiteral("Oak"))});
    ASSERT_TRUE(answer.answered());
    ASSERT_FALSE(exported);
    EXPECT_EQ(exported.error(), exportCancelledError());
}

} // namespace
} // namespace glimmox
