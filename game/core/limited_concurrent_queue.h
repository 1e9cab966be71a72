#pragma once
// A first-in-first-out queue that holds at most `Size` items after every
// Enqueue: adding to a full queue drops the oldest items. The player data
// keeps the last ten mission results in one (bool, Size 10) and stores it
// with its Size.
//
// Every operation takes the queue's lock, so any thread may use it; the game
// uses it on the main thread only. Enumeration is the exception: a range-for
// walks the items without the lock, so only the thread that writes the queue
// may walk it, and nothing may change it meanwhile. Lowering Size trims
// nothing until the next Enqueue, so a queue read back with more items than
// Size keeps them until then.

#include <deque>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

template <class T>
class LimitedConcurrentQueue {
public:
    explicit LimitedConcurrentQueue(int size) : size(size) {}
    // A queue read back from storage: the stored items, oldest first, even
    // more than `size` of them.
    LimitedConcurrentQueue(int size, const std::vector<T>& stored)
        : items(stored.begin(), stored.end()), size(size) {}
    LimitedConcurrentQueue(const LimitedConcurrentQueue&) = delete;
    LimitedConcurrentQueue& operator=(const LimitedConcurrentQueue&) = delete;
    // Moves take the other queue's lock (and this one's), never the lock itself.
    LimitedConcurrentQueue(LimitedConcurrentQueue&& other) {
        const std::lock_guard<std::mutex> hold(other.lock);
        items = std::move(other.items);
        size = other.size;
    }
    LimitedConcurrentQueue& operator=(LimitedConcurrentQueue&& other) {
        if (this == &other) return *this;
        const std::scoped_lock hold(lock, other.lock);
        items = std::move(other.items);
        size = other.size;
        return *this;
    }

public:  // the cap
    [[nodiscard]] int Size() const {
        const std::lock_guard<std::mutex> hold(lock);
        return size;
    }
    void SetSize(int value) {
        const std::lock_guard<std::mutex> hold(lock);
        size = value;
    }

public:  // commands
    // At the tail; then the oldest items go until at most Size remain (none
    // for a Size of 0 or less).
    void Enqueue(T item) {
        const std::lock_guard<std::mutex> hold(lock);
        items.push_back(std::move(item));
        while (!items.empty() && static_cast<int>(items.size()) > size) items.pop_front();
    }
    // False, with the default value, when empty.
    bool TryDequeue(T& result) {
        const std::lock_guard<std::mutex> hold(lock);
        if (items.empty()) {
            result = T{};
            return false;
        }
        result = std::move(items.front());
        items.pop_front();
        return true;
    }
    // The oldest item, taken out; an empty queue throws std::out_of_range.
    T Dequeue() {
        const std::lock_guard<std::mutex> hold(lock);
        ThrowIfEmpty();
        T oldest = std::move(items.front());
        items.pop_front();
        return oldest;
    }

public:  // queries
    // False, with the default value, when empty.
    bool TryPeek(T& result) const {
        const std::lock_guard<std::mutex> hold(lock);
        result = items.empty() ? T{} : items.front();
        return !items.empty();
    }
    // The oldest item, left in place; an empty queue throws std::out_of_range.
    [[nodiscard]] T Peek() const {
        const std::lock_guard<std::mutex> hold(lock);
        ThrowIfEmpty();
        return items.front();
    }
    [[nodiscard]] int Count() const {
        const std::lock_guard<std::mutex> hold(lock);
        return static_cast<int>(items.size());
    }
    [[nodiscard]] bool IsEmpty() const { return Count() == 0; }
    // The items oldest first, as the queue is walked.
    [[nodiscard]] std::vector<T> ToArray() const {
        const std::lock_guard<std::mutex> hold(lock);
        return std::vector<T>(items.begin(), items.end());
    }

public:  // enumeration, oldest first, on the writer's thread (see above)
    [[nodiscard]] auto begin() const noexcept { return items.begin(); }
    [[nodiscard]] auto end() const noexcept { return items.end(); }

private:
    void ThrowIfEmpty() const {
        if (items.empty()) throw std::out_of_range("Queue empty.");
    }

    mutable std::mutex lock;
    std::deque<T> items;
    int size;
};
