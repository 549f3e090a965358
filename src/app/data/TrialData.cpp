/*
 * Pairs a current and a last-shown value per mode; modes 1 to 3 sit at indexes 0 to 2, and any
 * other mode reads 0 and changes nothing.
 */
#include "app/data/TrialData.h"

TrialData::TrialData(double practice1, double practice2, double practice3)
    : m_res{practice1, practice2, practice3}, m_lastRes{practice1, practice2, practice3} {}

double TrialData::GetInitRes(int mode) const {
    return valid(mode) ? m_res[mode - 1] : 0;
}

double TrialData::GetLastRes(int mode) const {
    return valid(mode) ? m_lastRes[mode - 1] : 0;
}

void TrialData::UpdateLastRes(int mode) {
    if (valid(mode)) {
        m_lastRes[mode - 1] = m_res[mode - 1];
    }
}

void TrialData::UpdateInitRes(double arg, int mode) {
    if (valid(mode)) {
        // Saved before the growth: 100 with arg 20 leaves 100 as last and 120 as current.
        m_lastRes[mode - 1] = m_res[mode - 1];
        m_res[mode - 1] += arg;
    }
}
