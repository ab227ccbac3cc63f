#pragma once

#include "model/Deal.h"
#include "store/DealFileManager.h"
#include "store/FileChooser.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace glimmox::testing {

// A file chooser that answers from a queue and records what each panel was asked.
class FakeFileChooser final : public FileChooser
{
public:
    struct Request
    {
        bool save = false;
        QString title;
        QString proposedName;
        QString nameFilter;
        QString defaultSuffix;
    };

    // The next answers, in order; an absent answer declines the panel. Once the queue is
    // empty every panel is declined.
    QList<std::optional<QString>> answers;
    QList<Request> requests;

    std::optional<QString> chooseSaveLocation(const QString& title, const QString& proposedName,
                                              const QString& nameFilter,
                                              const QString& defaultSuffix) override;
    std::optional<QString> chooseOpenLocation(const QString& title,
                                              const QString& nameFilter) override;

private:
    std::optional<QString> nextAnswer();
};

// Installs a FakeFileChooser in the file manager, starts from an empty recent list and offers
// a temporary folder; takes the chooser out again afterwards.
class FileTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString path(const QString& name) const { return m_folder.filePath(name); }

    std::shared_ptr<FakeFileChooser> chooser = std::make_shared<FakeFileChooser>();

private:
    QTemporaryDir m_folder;
};

// A deal with whole-second instants, so it survives the file format unchanged.
Deal sampleDeal(const QString& name);

QByteArray fileContents(const QString& path);
void writeContents(const QString& path, const QByteArray& bytes);
// True when running as a user whom file permissions do not stop (root).
bool permissionsAreIgnored();

} // namespace glimmox::testing
