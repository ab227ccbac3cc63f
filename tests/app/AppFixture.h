#pragma once

#include "app/CommandHub.h"
#include "app/ContentView.h"
#include "app/GlimmoxStarvelApp.h"
#include "app/MainWindow.h"
#include "app/MenuCommands.h"
#include "model/WorkPool.h"
#include "store/DealFileManager.h"
#include "store/DealStore.h"
#include "store/FileChooser.h"

#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QSemaphore>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace glimmox::testing {

// Answers the file panels from a queue: a path chooses it, nullopt declines. Every request
// is recorded with its title and proposed name.
class ScriptedFileChooser final : public FileChooser
{
public:
    struct Request
    {
        QString title;
        QString proposedName;
    };

    std::optional<QString> chooseSaveLocation(const QString& title, const QString& proposedName,
                                              const QString&, const QString&) override
    {
        requests.push_back({title, proposedName});
        return next();
    }

    std::optional<QString> chooseOpenLocation(const QString& title, const QString&) override
    {
        requests.push_back({title, {}});
        return next();
    }

    std::optional<QString> chooseFolder(const QString& title) override
    {
        requests.push_back({title, {}});
        return next();
    }

    std::deque<std::optional<QString>> answers;
    std::vector<Request> requests;

private:
    std::optional<QString> next()
    {
        // Declined unless an answer is queued. (Built in place: copying an optional QString
        // out of the queue trips GCC 12's -Wmaybe-uninitialized at -O3.)
        QString path;
        const bool answered = !answers.empty() && answers.front().has_value();
        if (!answers.empty()) {
            path = answers.front().value_or(QString());
            answers.pop_front();
        }
        return answered ? std::optional<QString>(path) : std::nullopt;
    }
};

// The whole application on a fresh settings file, its window shown and active.
class AppFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        QSettings().clear();
        chooser = std::make_shared<ScriptedFileChooser>();
        DealFileManager::shared().setFileChooser(chooser);
        ASSERT_TRUE(folder.isValid());
        startApp();
    }

    void TearDown() override
    {
        app.reset();
        DealFileManager::shared().setFileChooser(nullptr);
    }

    void startApp(const QString& filePath = {})
    {
        // A library of the test's own, kept across the restarts of one test.
        app = std::make_unique<GlimmoxStarvelApp>(libraryPath());
        app->start(filePath);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        activate();
    }

    void activate()
    {
        window().activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(&window()));
    }

    MainWindow& window() const { return app->mainWindow(); }
    DealStore& store() const { return app->dealStore(); }
    ContentView& content() const { return *window().contentView(); }
    const MenuCommands::Actions& actions() const { return window().menuCommands()->actions(); }

    // A key press on the window, as the user makes it: the window is the active one unless a
    // sheet or an alert is in front of it.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        if (!QApplication::activeModalWidget()) {
            activate();
        }
        QTest::keyClick(&window(), static_cast<Qt::Key>(key), modifiers);
        QCoreApplication::processEvents();
    }

    // The modal dialog of the given type now in front, if any.
    template <typename Dialog> Dialog* frontDialog() const
    {
        QCoreApplication::processEvents();
        return qobject_cast<Dialog*>(QApplication::activeModalWidget());
    }

    QString path(const QString& name) const { return folder.filePath(name); }
    QString libraryPath() const { return folder.filePath(QStringLiteral("Deal Library.sqlite")); }

    Deal addDeal(const QString& name, double price = 250000)
    {
        store().addDeal(Deal{.name = name,
                             .purchasePrice = price,
                             .downPayment = price / 5,
                             .loanAmount = price * 4 / 5,
                             .interestRate = 6.5,
                             .monthlyRent = 2000,
                             .expenses = 6000});
        return *store().selectedDeal();
    }

    // Writes `bytes` to a file of the test's folder and returns its path.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString file = path(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        EXPECT_EQ(out.write(bytes), bytes.size());
        return file;
    }

    // Writes a deal file the way the store would.
    QString writeDealFileFor(const Deal& deal, const QString& name)
    {
        const QString file = path(name);
        EXPECT_TRUE(writeDealFile(file, deal).has_value());
        return file;
    }

    QTemporaryDir folder;
    std::shared_ptr<ScriptedFileChooser> chooser;
    std::unique_ptr<GlimmoxStarvelApp> app;
};

// Every thread of the work pool kept busy until release(), so that work put on the pool
// waits: what the window does meanwhile cannot be waiting for that work.
class HeldWorkPool
{
public:
    HeldWorkPool()
        : m_threads(workPool()->maxThreadCount())
    {
        for (int i = 0; i < m_threads; ++i) {
            workPool()->start([this] {
                m_started.release();
                m_release.acquire();
            });
        }
        m_started.acquire(m_threads);
    }
    ~HeldWorkPool() { release(); }

    void release()
    {
        if (!m_released) {
            m_released = true;
            m_release.release(m_threads);
        }
    }

private:
    int m_threads;
    bool m_released = false;
    QSemaphore m_started;
    QSemaphore m_release;
};

// Clicks a standard button of a message box.
inline void answer(QMessageBox* box, QMessageBox::StandardButton button)
{
    ASSERT_NE(box, nullptr);
    QAbstractButton* target = box->button(button);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton);
    QCoreApplication::processEvents();
}

} // namespace glimmox::testing
