// The report-engine test helpers (PDF read-back), shared with this program.
#include "tests/reports/engine/engine_test_tools.cpp"
