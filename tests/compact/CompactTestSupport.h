#pragma once

#include "compact/ContentView.h"
#include "compact/Deal.h"
#include "compact/DealStore.h"
#include "compact/MainWindow.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <QApplication>
#include <QString>
#include <QWidget>

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace compact_test {

// A deal that passes every rule of the input form, with numbers worked out in the tests.
glimmox::compact::Deal sampleDeal();

// The widget of type T under `root` whose accessible name is `name`; fails the test if none.
template <typename T> T* byAccessibleName(const QWidget* root, const QString& name)
{
    for (T* widget : root->findChildren<T*>()) {
        if (widget->accessibleName() == name) {
            return widget;
        }
    }
    ADD_FAILURE() << "no widget named " << name.toStdString();
    return nullptr;
}

// The visible child widget of type T showing exactly `text`, or null.
template <typename T> T* byText(const QWidget* root, const QString& text)
{
    for (T* widget : root->findChildren<T*>()) {
        if (widget->text() == text) {
            return widget;
        }
    }
    return nullptr;
}

// Lets pending events run; when GLIMMOX_SCREENSHOT_DIR names a folder, also saves the widget
// there as compact-NAME.png for a look by eye.
void render(QWidget* widget, const QString& name);

// US English formatting for every test, whatever the machine's locale.
class CompactTest : public testing::Test
{
protected:
    void SetUp() override;
};

// The whole window as the user starts it, shown and active, with no frame kept from before.
class CompactWindowTest : public CompactTest
{
protected:
    std::unique_ptr<glimmox::compact::MainWindow> window;
    glimmox::compact::ContentView* content = nullptr;
    glimmox::compact::DealStore* store = nullptr;

    void SetUp() override;
    void TearDown() override;
};

} // namespace compact_test
