#pragma once
// Enumerations of the app configuration that the helpers below it already need.
// AppConfig uses these same types.

// Which service environment the app talks to.
enum class VersionType : int { TEST = 0, DEV = 1, RELEASE = 2 };

// The app's region, by numeric country code.
enum class AppRegion : int { Indonesia = 360, India = 356 };
