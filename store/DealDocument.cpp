/*
 * Keeps the state of the current file and emits a change signal only when a property takes a new
 * value. What the file holds is cached, dropped by setCurrentFileURL and set by setHeldDeal, so
 * after a save to a new path the URL must be set first.
 */
#include "store/DealDocument.h"

#include "store/DealFileManager.h"

namespace glimmox {

DealDocument::DealDocument(QObject* parent)
    : QObject(parent)
{
}

void DealDocument::setCurrentFileURL(const std::optional<QString>& path)
{
    // Forgotten even when the path stays the same, so assigning the same path again makes the next
    // holdsAnotherDeal read the file.
    m_heldDealId.reset();
    m_heldDeal.reset();
    if (m_currentFileURL != path) {
        m_currentFileURL = path;
        emit currentFileURLChanged();
    }
}

void DealDocument::setHeldDeal(const Deal& deal)
{
    m_heldDealId = deal.id;
    m_heldDeal = deal;
}

void DealDocument::setHasUnsavedChanges(bool hasUnsavedChanges)
{
    if (m_hasUnsavedChanges == hasUnsavedChanges) {
        return;
    }
    m_hasUnsavedChanges = hasUnsavedChanges;
    emit hasUnsavedChangesChanged();
}

void DealDocument::setCurrentFileDiffers(bool differs)
{
    if (differs != m_currentFileDiffers) {
        m_currentFileDiffers = differs;
        emit currentFileDiffersChanged();
    }
}

bool DealDocument::holdsAnotherDeal(const Deal& deal)
{
    // Only a successful read is cached. After a failed one the id stays unknown, the answer is
    // false, and the next call tries the file again. The deal itself is not kept, so heldDeal()
    // stays empty.
    if (!m_heldDealId && m_currentFileURL) {
        if (const std::expected<Deal, FileError> held = readDealFile(*m_currentFileURL)) {
            m_heldDealId = held->id;
        }
    }
    return m_heldDealId && *m_heldDealId != deal.id;
}

} // namespace glimmox
