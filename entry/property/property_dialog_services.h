#pragma once
// The seam of the property set-up dialogs toward the person and keyword
// pickers of the main window: given the property's address and the present
// name, the picker shows its list and gives True with the chosen name ("" for
// nobody or no keyword), or False. Default: no picker opens (False). app/
// installs the real dialogs; tests install their own.

#include <QString>

#include <functional>

struct PropertyDialogServices {
    std::function<bool(const QString& address, QString& person)> editPerson;
    std::function<bool(const QString& address, QString& keyword)> editKeyword;
};

PropertyDialogServices& propertyDialogServices();
void resetPropertyDialogServices();
