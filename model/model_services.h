#pragma once
// Service seam of the projection engine: what the calculation entry asks of
// the main window, and a hook for tests.
//
// The engine never calls up into the main window directly. app/ installs the
// real answers at start-up (the start sequence's flag that allows
// calculations, the period routine's month count); tests install their own.
// resetModelServices() restores every default (test fixtures call it).

#include <QString>

#include <functional>

struct ModelServices {
    // True once the start sequence allows calculations. Default: true.
    std::function<bool()> calcInitialized;
    // The month count the main window's state asks for (480 while reports
    // print, the spreadsheet's years x 12, ...); the entry adds the two extra
    // months. Default: 480.
    std::function<int()> calcPeriodMonths;
    // Called before each named step of the projection with the step's name and
    // its month (its number for the year steps, 0 for a step that has
    // neither). A test may throw from it to exercise the step's guard. Default:
    // none (an empty function costs one test per step).
    std::function<void(const QString& step, int m)> beforeStep;
};

ModelServices& modelServices();
void resetModelServices();

// Convenience wrappers. calcInitialized / calcPeriodMonths fall back to the
// defaults when a test has emptied the function.
bool calcInitialized();
int calcPeriodMonths();
// Runs the test hook when one is installed.
inline void beforeStep(const QString& step, int m) {
    const auto& hook = modelServices().beforeStep;
    if (hook) [[unlikely]]
        hook(step, m);
}
