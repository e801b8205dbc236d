#pragma once

namespace kq {

// An option model's figures for one warrant at one volatility; all zero when no model could run.
struct tagBSMCALINFO {
    double modelledOptionPrice = 0;  // per warrant
    double vega = 0;                 // per warrant, for one volatility point
    double gamma = 0;                // per underlying share
    double rho = 0;
    double theta = 0;  // per warrant and trading day
    // Per cent change of theta when expiry is five calendar days nearer.
    double TimeDecay = 0;
    // After a search the volatility found; inside one evaluation the next Newton estimate.
    double impliedVolitility = 0;
    double delta = 0;             // per underlying share
    double IV_Sensitivity = 0;    // per cent of the warrant's price for one volatility point
    double TimeDecaysPerDay = 0;  // per cent of the warrant's price lost per trading day
    double omega = 0;
};

}  // namespace kq
