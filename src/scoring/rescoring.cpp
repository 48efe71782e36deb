/*
 * Both rescorings end in ProgramState: answers rescore both slots at once, while manual entry
 * edits a copy of the Own scores and hands that copy back.
 */
#include "scoring/rescoring.h"

#include "scoring/manual_scores.h"
#include "scoring/scoring.h"

void rescore(ProgramState& state)
{
    state.setScores(bothSlotsScored(state.record()));
}

void manualComputation(ProgramState& state)
{
    SlotScores own = state.record().scoresOf(ExamSlot::Own);
    try {
        storeManualScores(own, state.manualFields());
    } catch (...) {
        // The partly stored copy is still handed back, flagged false, before the error goes on.
        state.setOwnScoresByHand(own, false);
        throw;
    }
    state.setOwnScoresByHand(own, true);
}
