#pragma once
// Service seams of the database layer, in the pattern of common/services.h:
// a struct of std::function with safe headless defaults and a reset.

#include <QString>

#include <functional>
#include <optional>

struct DbServices {
    // Repaints the please-wait window while a locked database is waited for.
    // Runs no other event: nothing may touch the database during the wait.
    std::function<void()> repaintPleaseWait;
    // Reloads the property list and selects the current property again (after
    // the rows were rewritten under it, e.g. by the database doctor).
    std::function<void()> reloadPropList;
    // The one-text question for this computer's name (caption, prompt, most
    // characters, the text shown first): the answer, or nothing on Cancel.
    std::function<std::optional<QString>(const QString& caption, const QString& prompt, int maxLen,
                                         const QString& text)>
        askCptrName;
    // The wait for the browser's sign-in: shown with the text and a Cancel
    // that calls `cancel`, then hidden. Defaults show nothing.
    std::function<void(const QString& text, const std::function<void()>& cancel)> showCancelableWait;
    std::function<void()> hideCancelableWait;
    // The support telephone that the message on data too old to read gives.
    std::function<QString()> supportTelephone;
};

DbServices& dbServices();
void resetDbServices();
