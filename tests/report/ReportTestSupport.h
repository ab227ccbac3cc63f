#pragma once

#include "model/Deal.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// Reading an investor report back with poppler's tools.
namespace glimmox::reporttest {

// The deal of the engine's worked examples under a name of its own.
inline Deal mapleCourt()
{
    return Deal{
        .name = QStringLiteral("Maple Court Fourplex"),
        .purchasePrice = 300000,
        .downPayment = 60000,
        .loanAmount = 240000,
        .interestRate = 6,
        .loanTerm = 30,
        .monthlyRent = 2500,
        .vacancy = 5,
        .expenses = 6000,
        .appreciation = 3,
        .holdPeriod = 5,
    };
}

// Standard output of a poppler tool, which must succeed without a complaint.
inline QString runTool(const QString& tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    EXPECT_FALSE(program.isEmpty()) << tool.toStdString() << " is missing: install poppler-utils";
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    const QByteArray errors = process.readAllStandardError();
    EXPECT_EQ(process.exitCode(), 0) << errors.constData();
    EXPECT_TRUE(errors.isEmpty()) << tool.toStdString() << " complains: " << errors.constData();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of each page, in reading order.
inline QStringList pageTexts(const QString& pdf)
{
    QStringList pages =
        runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

// One field of pdfinfo ("Pages", "Page size", "CreationDate", …).
inline QString pdfInfo(const QString& pdf, const QString& field)
{
    for (const QString& line :
         runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-isodates"), pdf})
             .split(QLatin1Char('\n'))) {
        if (line.startsWith(field + QLatin1Char(':'))) {
            return line.mid(field.size() + 1).trimmed();
        }
    }
    return {};
}

} // namespace glimmox::reporttest
