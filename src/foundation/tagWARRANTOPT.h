#pragma once

namespace kq {

// What an option model prices one warrant from. The implied-volatility searches write `sd`.
struct tagWARRANTOPT {
    char isCall = 0;  // 1 prices a call; anything else a put
    double warrantPrice = 0;
    double conversionRatio = 0;  // warrants per underlying share
    double currentAssetPrice = 0;
    double R = 0;  // continuous yield taken off the underlying's price
    double exercisePrice = 0;
    double T_t = 0;  // years to expiry
    double riskFreeInterestRate = 0;
    double sd = 0;  // volatility, a fraction
};

}  // namespace kq
