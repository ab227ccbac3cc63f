#pragma once

#include "model/Deal.h"

#include <optional>
#include <QObject>
#include <QString>
#include <QUuid>

namespace glimmox {

// The deal file the window works on: the current file a plain Save writes to (an absolute
// path), the deal it is known to hold, whether that deal is in the list with other values
// (the window title marks it), and whether the list changed since the last load or save.
// Every property has a change signal, emitted when its value changes. DealStore keeps one and
// says when the list changed, since only it knows the list.
class DealDocument : public QObject
{
    Q_OBJECT

public:
    explicit DealDocument(QObject* parent = nullptr);

    const std::optional<QString>& currentFileURL() const { return m_currentFileURL; }
    bool hasUnsavedChanges() const { return m_hasUnsavedChanges; }
    bool currentFileDiffers() const { return m_currentFileDiffers; }
    // What the current file holds, when known.
    const std::optional<Deal>& heldDeal() const { return m_heldDeal; }

    // Makes `path` the current file; what it holds is then unknown, and holdsAnotherDeal reads
    // the file to learn it.
    void setCurrentFileURL(const std::optional<QString>& path);
    // The current file now holds `deal`: it was just written there.
    void setHeldDeal(const Deal& deal);
    void setHasUnsavedChanges(bool hasUnsavedChanges);
    void setCurrentFileDiffers(bool differs);

    // Whether the current file holds another deal than `deal`, so that saving over it would
    // lose that one. Known from the last load or save, or else read from the file; a file that
    // cannot be read holds nothing to lose.
    bool holdsAnotherDeal(const Deal& deal);

signals:
    void currentFileURLChanged();
    void hasUnsavedChangesChanged();
    void currentFileDiffersChanged();

private:
    std::optional<QString> m_currentFileURL;
    bool m_hasUnsavedChanges = false;
    // The id of the deal last written to or read from the current file; absent when the
    // file was assigned directly, in which case the file itself is asked.
    std::optional<QUuid> m_heldDealId;
    std::optional<Deal> m_heldDeal;
    bool m_currentFileDiffers = false;
};

} // namespace glimmox
