#pragma once
// Every rescoring from answers: the fixed scoring sequence over both slots,
// then scoresChanged (the results window shows the new scores).
#include "state/program_state.h"

void rescore(ProgramState& state);

// The manual entry's computation: the Own octant scores from the manual
// entry dialog's fields (ProgramState::manualFields()), then indicesChanged.
// A field that is not an integer throws ConvertError with the scores before
// it already stored and the indices as they were.
void manualComputation(ProgramState& state);
