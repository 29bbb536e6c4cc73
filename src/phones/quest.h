#pragma once
// A Meta Quest headset: its display name, system software version and paired
// hand controllers.
#include <string>
#include <string_view>

#include "phones/adb.h"
#include "phones/android_records.h"

namespace tarnel::phones {

inline constexpr const char* kHorizonVersion = "dumpsys package com.oculus.systemux | grep -m1 versionName";
inline constexpr const char* kPairedControllers = "dumpsys OVRRemoteService | grep 'Paired device:'";

// True for the manufacturers "meta" and "oculus" in any ASCII letter case.
bool is_headset_maker(std::string_view manufacturer);

// "Meta " and the model without its leading "Meta " and "Oculus " prefixes.
std::string headset_name(std::string_view model);

// "v" and the major version of the versionName line; empty when unreadable.
std::string horizon_from(std::string_view version_line);

// The controllers of the pairing listing, left ones first, a controller with
// the serial of the one before it dropped.
std::vector<HeadsetController> controllers_from(std::string_view listing);

// Sets model_name, vr and, when the version is known, android.
void read_headset(const Shell& shell, const std::string& model, const std::string& release, AndroidDevice& device);

}  // namespace tarnel::phones
