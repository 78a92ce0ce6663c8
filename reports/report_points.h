#pragma once
// Entry points of the printed reports that the main window reaches. Each one
// is a seam that the report issues fill: until then it does nothing.

// The "Print Reports" dialog of the current property. (The reports fill it.)
void ExecutePrintFm();
