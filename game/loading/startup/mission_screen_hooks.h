#pragma once
// Puts the stone loader behind the mission's loading-screen calls: a close
// brings up the stone loader (with the scene to load after "Blank"), and a
// continue, an added opened action or an open go to the current loader.
// While no loader is up those three do what the mission does without one.

void InstallMissionScreenHooks();
