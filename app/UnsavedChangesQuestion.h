#pragma once

#include <functional>
#include <QString>

class QMessageBox;
class QWidget;

namespace glimmox {

class DealStore;

// Before the window closes while the list lives in memory only (no library could be opened)
// and the store has unsaved changes: asks window-modally whether to discard them and calls
// `proceed` only on "Discard"; with nothing unsaved, calls it at once. "Cancel" leaves everything
// as it was. Returns the question while it is shown, or nullptr when `proceed` already ran.
QMessageBox* askBeforeDiscardingChanges(QWidget* window, const DealStore& dealStore,
                                        std::function<void()> proceed);

// The object name of that question, by which it can be found among a window's children.
inline constexpr char unsavedChangesQuestionName[] = "UnsavedChangesQuestion";

} // namespace glimmox
