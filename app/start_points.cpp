#include "app/start_points.h"

#include "app/start_sequence.h"

void RunStartSequence(TcfTabFm& fm) { InitTabFmOnStartup(fm); }
