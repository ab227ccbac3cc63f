#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace glimmox {

// The detail column while no deal is selected: a welcome and the button that asks the root
// view for the new-deal form.
class EmptyStateView : public QWidget
{
    Q_OBJECT

public:
    explicit EmptyStateView(QWidget* parent = nullptr);

    QPushButton* createButton() const { return m_createButton; }

signals:
    // "Create Your First Deal" was pressed.
    void newDealRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColours();

    QLabel* m_symbol = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_createButton = nullptr;
};

} // namespace glimmox
