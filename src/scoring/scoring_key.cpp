#include "scoring/scoring_key.h"

// Item n counts for segment key[n - 1] ('a'..'p'), in the order the
// subject answers.
static constexpr char key[ItemCount + 1] =
    "emfmoacaicknfokp" // items 1 to 16
    "iadfgimaedfdnihg" // items 17 to 32
    "ibklpbkljpblcbio" // items 33 to 48
    "kfajladedaipghob" // items 49 to 64
    "oicgglkephboacfp" // items 65 to 80
    "pllkmklngcfmmdjj" // items 81 to 96
    "hjepcngjehdfcmjh" // items 97 to 112
    "ohmndenbhjoengnb" // items 113 to 128
    ;

char keySegment(int n)
{
    return key[n - 1];
}

void applyScoringKey(ExamRecord& record)
{
    for (ExamSlot slot : { ExamSlot::Own, ExamSlot::Guest })
        for (int n = 1; n <= ItemCount; ++n)
            record.item(slot, n).segment = keySegment(n);
}
