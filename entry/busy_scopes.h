#pragma once
// Busy states as scopes: the outermost scope of a kind turns its state on and
// its end turns it off, on every path out (returns and exceptions alike).

class BusyScope {
public:
    BusyScope();   // viBusyOn when it is the outermost
    ~BusyScope();  // viBusyOff when it was
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    static int depth();
};

// The busy state that a plain busy-off does not end (viBusyOnAbs / viBusyOffAbs).
class AbsBusyScope {
public:
    AbsBusyScope();
    ~AbsBusyScope();
    AbsBusyScope(const AbsBusyScope&) = delete;
    AbsBusyScope& operator=(const AbsBusyScope&) = delete;
    static int depth();
};

// The please-wait window with a text for the scope's life.
class PleaseWaitScope {
public:
    explicit PleaseWaitScope(const char* text);
    ~PleaseWaitScope();
    PleaseWaitScope(const PleaseWaitScope&) = delete;
    PleaseWaitScope& operator=(const PleaseWaitScope&) = delete;
};
