/*
 * Tells whether two snapshots differ in more than the passing of time.
 */
#include "remote/ViewerSnapshot.h"

bool ViewerSnapshot::sameApartFromTime(const ViewerSnapshot& other) const {
    // Overtime counts by its presence: 3 and 5 seconds over are alike, but none and 0 seconds over
    // differ.
    return phase == other.phase && stateLabel == other.stateLabel && title == other.title &&
           counter == other.counter && nextUp == other.nextUp && countdownWindow == other.countdownWindow &&
           total == other.total && overtime.has_value() == other.overtime.has_value() &&
           running == other.running && advancesAtZero == other.advancesAtZero &&
           sectionSeconds == other.sectionSeconds && sectionText == other.sectionText;
}
