#pragma once

#include <QWidget>

namespace glimmox::compact {

// The welcome shown in the detail column while no deal is selected, with a button that
// opens the new-deal sheet.
class EmptyStateView : public QWidget
{
    Q_OBJECT

public:
    explicit EmptyStateView(QWidget* parent = nullptr);

signals:
    void newDealRequested();
};

} // namespace glimmox::compact
