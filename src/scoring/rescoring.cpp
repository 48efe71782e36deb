#include "scoring/rescoring.h"

#include "scoring/manual_scores.h"
#include "scoring/scoring.h"

void rescore(ProgramState& state)
{
    scoreBothSlots(state.record);
    emit state.scoresChanged();
}

void manualComputation(ProgramState& state)
{
    storeManualScores(state.record.scoresOf(ExamSlot::Own), state.manualFields);
    emit state.indicesChanged(ExamSlot::Own);
}
