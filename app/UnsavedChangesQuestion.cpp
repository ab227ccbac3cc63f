/*
 * Puts a window-modal question in front of an action that would lose unsaved deals, without
 * blocking the caller. When nothing can be lost the action runs inside the call; otherwise the
 * call returns with the question still open, and the answer arrives later through its finished
 * signal.
 */
#include "app/UnsavedChangesQuestion.h"

#include "store/DealStore.h"

#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>

namespace glimmox {

QMessageBox* askBeforeDiscardingChanges(QWidget* window, const DealStore& dealStore,
                                        std::function<void()> proceed)
{
    // With the library, every change is already kept: nothing would be lost.
    if (!dealStore.hasUnsavedChanges() || dealStore.keepsLibrary()) {
        proceed();
        return nullptr;
    }
    auto* question = new QMessageBox(QMessageBox::Warning, QObject::tr("Unsaved Changes"),
                                     QObject::tr("Do you want to discard the unsaved changes?"),
                                     QMessageBox::Discard | QMessageBox::Cancel, window);
    question->setObjectName(QLatin1StringView(unsavedChangesQuestionName));
    question->setInformativeText(QObject::tr("The deal list has changes that are not saved in a "
                                             "deal file. They are lost if you continue."));
    question->setDefaultButton(QMessageBox::Cancel);
    question->setEscapeButton(QMessageBox::Cancel);
    question->setWindowModality(Qt::WindowModal);
    // The question deletes itself once closed, so callers must not use the returned pointer after
    // that.
    question->setAttribute(Qt::WA_DeleteOnClose);
    // With the window as context, the connection ends if the window is destroyed first.
    QObject::connect(question, &QMessageBox::finished, window,
                     [window, question, proceed = std::move(proceed)](int) {
                         // If the question ends with no button clicked, clickedButton() is null
                         // and nothing is discarded.
                         if (question->clickedButton() == question->button(QMessageBox::Discard)) {
                             // Once the question has gone: the flow may show a panel or close the
                             // window.
                             QMetaObject::invokeMethod(window, proceed, Qt::QueuedConnection);
                         }
                     });
    question->open();
    return question;
}

} // namespace glimmox
