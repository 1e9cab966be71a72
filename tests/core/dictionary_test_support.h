#pragma once
// Helpers of the dictionary tests: what a dictionary enumerates, and the
// message of the exception a call throws.

#include <exception>
#include <string>
#include <vector>

namespace core_testing {

template <class Dictionary>
std::vector<typename Dictionary::KeyValuePair> EntriesOf(const Dictionary& dictionary) {
    std::vector<typename Dictionary::KeyValuePair> entries;
    for (const auto& entry : dictionary) entries.push_back(entry);
    return entries;
}

// "no error" when the call returns.
template <class Call>
std::string ErrorOf(Call call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no error";
}

}  // namespace core_testing
