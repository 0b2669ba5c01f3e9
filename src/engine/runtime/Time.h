#pragma once
// Reads the frame clock of the current world. Inside a fixed step DeltaTime is the step.
#include <cstdint>

namespace engine::Time {

double Now();  // scaled seconds since start
double DeltaTime();
double UnscaledTime();
double UnscaledDeltaTime();
double SmoothDeltaTime();
double FixedTime();
double FixedDeltaTime();
double TimeScale();
void SetTimeScale(double scale);
uint64_t FrameCount();

}  // namespace engine::Time
