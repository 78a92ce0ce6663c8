#pragma once
// The calls the start makes into the local database check and the property
// list, as one seam so that tests can watch them. Each starts as the
// program's own routine.

#include <QString>

#include <functional>

class TcfTabFm;

struct StartServices {
    // The check of the open database (structure, data version, users). True
    // when it passed; its messages are its own.
    std::function<bool(const QString& dbPF)> runCheckLocal;
    // The property list reloaded with the current filter.
    std::function<void(TcfTabFm& fm)> reloadPropTree;
    // The window rebuilt for the selected list item; whether one is selected.
    std::function<bool(TcfTabFm& fm)> refreshMainForm;
    // The list item of the property with that key selected.
    std::function<void(TcfTabFm& fm, qint64 pr1ID)> selectPropTreeItemByID;
    // The list reloaded with the current filter and the current property selected.
    std::function<void(TcfTabFm& fm)> loadPropTreeAndSelect;
    // The list's first item selected, the window rebuilt.
    std::function<void(TcfTabFm& fm)> selectFirstProp;
    // The window's caption written.
    std::function<void(TcfTabFm& fm)> setMainFormCaption;
};

StartServices& startServices();
// Every call back to the program's own routine.
void resetStartServices();
// The same, for the start of the program.
void installStartServices();
