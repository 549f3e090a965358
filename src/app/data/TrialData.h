// The player's starting force in each of the three trial-tower modes, with the value last shown,
// so the trial dialog can roll the number from the old value to the new one.
#pragma once

#include <array>

class TrialData {
public:
    /// Both lists start from the VIP record's practice_num1..3.
    TrialData(double practice1, double practice2, double practice3);

    double GetInitRes(int mode) const;  ///< mode 1..3; 0 for any other
    double GetLastRes(int mode) const;
    /// The last-shown value takes the current one.
    void UpdateLastRes(int mode);
    /// The last-shown value takes the current one, then the current one grows by arg.
    void UpdateInitRes(double arg, int mode);

private:
    static bool valid(int mode) { return mode >= 1 && mode <= 3; }

    std::array<double, 3> m_res{};
    std::array<double, 3> m_lastRes{};
};
