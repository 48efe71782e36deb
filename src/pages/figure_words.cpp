/*
 * Builds the figures' fixed wording in Hungarian and in English, each a FigureWords with its
 * fields filled one by one, and hands out one shared copy per language. figureWords builds both
 * tables once, on its first call, and returns a reference to one of them, so a caller may keep
 * that reference for as long as the program runs. shownGroupName uses the chosen language's
 * placeholder in place of an empty group name, so the figures and their table write it alike.
 */
#include "pages/figure_words.h"

namespace {

// This and english() each set every field of FigureWords; a field added to the struct but set in
// only one of them stays an empty QString in the other language.
FigureWords hungarian()
{
    FigureWords w;
    w.plotTitle = QStringLiteral("Ormix: csoportok az interperszonális körön");
    w.curveTitle = QStringLiteral("Ormix: az oktánsok pontszáma és az illesztett koszinuszgörbe");
    w.continued = QStringLiteral(" (jelmagyarázat, folytatás)");
    w.pointMeaning = QStringLiteral("pont: a csoport átlagprofilja (szög, amplitúdó);");
    w.measurePoint = QStringLiteral("pont: a mérőszám korrelációs profilja (szög, amplitúdó), nem csoportátlag-profil;");
    w.measureTitle = QStringLiteral("Ormix: mérőszámok korrelációs profilja az interperszonális körön");
    // The % after %1 is printed as written, since QString::arg replaces only the numbered markers:
    // a level of 0.95, passed in as 95, reads "95%-os".
    w.bandMeaning = QStringLiteral("sáv: %1%-os bootstrap-tartomány (%2 újramintavétel, mag %3); "
                                   "az amplitúdóé nulla közelében felfelé torzít");
    w.elevation = QStringLiteral("eleváció");
    w.amplitude = QStringLiteral("amplitúdó");
    w.angle = QStringLiteral("szög");
    w.noDirection = QStringLiteral("nincs iránya");
    w.fit = QStringLiteral("illeszkedés (R²)");
    w.none = QStringLiteral("nincs");
    w.poorFit = QStringLiteral(": gyenge, .70 alatt (szaggatott körvonal)");
    w.empty = QStringLiteral("(üres)");
    w.difference = QStringLiteral("különbség ");
    w.intervalNote1 = QStringLiteral("A tartomány [alsó, felső]: a szögé a kör mentén, a szög növekedésének irányában olvasandó alsó végétől a felsőig;");
    // An interval across 0° keeps its low end and adds the sweep to it: 12.5° + 360° = 372.5°, so
    // high − low stays the interval's width, here 22.3°.
    w.intervalNote2 = QStringLiteral("ha átlépi a 0°-ot, a felső vége 360° fölötti: [350.2°, 372.5°] 350.2°-tól 12.5°-ig tart.");
    // As with angles, the high end is the low end plus the sweep: −175.6° + 360° = 184.4°, so the
    // interval runs from 175.0° through 180° to −175.6°.
    w.contrastNote = QStringLiteral("A különbség szöge −180°-tól 180°-ig; ha a tartománya átlépi a 180°-ot, a felső vége 180° fölötti: [175.0°, 184.4°].");
    w.curveAxis = QStringLiteral("szög (fok)");
    w.curveScore = QStringLiteral("átlagos pontszám");
    w.curveMeaning = QStringLiteral("jel: az oktáns átlagos pontszáma a szögénél; vonal: eleváció + amplitúdó · cos(szög − eltolás)");
    w.curveMeasureTitle = QStringLiteral("Ormix: az oktánsok korrelációja a mérőszámmal és az illesztett koszinuszgörbe");
    w.curveCorrelation = QStringLiteral("korreláció");
    w.curveMeasureMeaning = QStringLiteral("jel: az oktáns pontszámának korrelációja a mérőszámmal a szögénél (korrelációs profil, "
                                           "nem csoportátlag-profil); vonal: eleváció + amplitúdó · cos(szög − eltolás)");
    return w;
}

FigureWords english()
{
    FigureWords w;
    w.plotTitle = QStringLiteral("Ormix: groups on the interpersonal circle");
    w.curveTitle = QStringLiteral("Ormix: octant scores and the fitted cosine curve");
    w.continued = QStringLiteral(" (legend, continued)");
    w.pointMeaning = QStringLiteral("point: the group's mean profile (angle, amplitude);");
    w.measurePoint = QStringLiteral("point: the measure's correlation profile (angle, amplitude), not a group mean profile;");
    w.measureTitle = QStringLiteral("Ormix: correlation profiles of measures on the interpersonal circle");
    w.bandMeaning = QStringLiteral("band: %1% bootstrap interval (%2 resamples, seed %3); "
                                   "the amplitude's is biased upwards near zero");
    w.elevation = QStringLiteral("elevation");
    w.amplitude = QStringLiteral("amplitude");
    w.angle = QStringLiteral("angle");
    w.noDirection = QStringLiteral("no direction");
    w.fit = QStringLiteral("fit (R²)");
    w.none = QStringLiteral("none");
    w.poorFit = QStringLiteral(": poor, below .70 (dashed outline)");
    w.empty = QStringLiteral("(empty)");
    w.difference = QStringLiteral("difference ");
    w.intervalNote1 = QStringLiteral("An interval [low, high]: an angle's is read along the circle in the direction of increasing angle from its low end to its high end;");
    w.intervalNote2 = QStringLiteral("across 0° its high end is above 360°: [350.2°, 372.5°] runs from 350.2° to 12.5°.");
    w.contrastNote = QStringLiteral("A difference's angle runs from −180° to 180°; an interval across 180° has its high end above 180°: [175.0°, 184.4°].");
    w.curveAxis = QStringLiteral("angle (degrees)");
    w.curveScore = QStringLiteral("mean score");
    w.curveMeaning = QStringLiteral("mark: the octant's mean score at its angle; line: elevation + amplitude · cos(angle − displacement)");
    w.curveMeasureTitle = QStringLiteral("Ormix: correlations of the octants with the measure and the fitted cosine curve");
    w.curveCorrelation = QStringLiteral("correlation");
    w.curveMeasureMeaning = QStringLiteral("mark: the correlation of the octant's score with the measure at its angle (a correlation "
                                           "profile, not a group mean profile); line: elevation + amplitude · cos(angle − displacement)");
    return w;
}

} // namespace

const FigureWords& figureWords(FigureLanguage language)
{
    // Both tables are built together on the first call, whichever language is asked for. C++
    // initialises each function-local static only once, even when threads call at the same time,
    // and the objects last until the program ends.
    static const FigureWords hu = hungarian();
    static const FigureWords en = english();
    // Only English picks the English table; any other value of the enum gets the Hungarian words,
    // which is also FigureStyle's default language.
    return language == FigureLanguage::English ? en : hu;
}

QString shownGroupName(const QString& name, FigureLanguage language)
{
    // Only a name of zero length is replaced: "" in English becomes "(empty)", while a name made
    // only of spaces is shown as given.
    return name.isEmpty() ? figureWords(language).empty : name;
}
