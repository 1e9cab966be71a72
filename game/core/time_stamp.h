#pragma once
// A named moment in seconds; the play-time counter keeps one per name.

#include <string>
#include <utility>

struct TimeStamp {
    TimeStamp(float timestamp, std::string name) : timestamp(timestamp), name(std::move(name)) {}

    float timestamp;  // seconds
    std::string name;
};
