/*
 * Keeps one set of picker callbacks, built on first use with defaults that return false and leave
 * the name untouched, and registers a reset that puts those defaults back over installed ones.
 */
#include "entry/property/property_dialog_services.h"

#include "common/reset_list.h"

namespace {

PropertyDialogServices makeDefaults() {
    PropertyDialogServices s;
    s.editPerson = [](const QString&, QString&) { return false; };
    s.editKeyword = [](const QString&, QString&) { return false; };
    return s;
}

const ResetRegistration kResets{"propertyDialogServices", resetPropertyDialogServices, ResetStage::Services};

}  // namespace

PropertyDialogServices& propertyDialogServices() {
    static PropertyDialogServices services = makeDefaults();
    return services;
}

void resetPropertyDialogServices() { propertyDialogServices() = makeDefaults(); }
