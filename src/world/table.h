#pragma once
// A fixed-size table indexed from 1, as every world table is. An index outside
// 1..N raises EInOutError instead of touching memory outside the table.
#include <array>
#include <string>

#include "platform/errors.h"

[[noreturn]] void throwindex(int index, int size);

template <class T, int N>
class Table {
public:
    static constexpr int size = N;

    T& operator[](int i)
    {
        check(i);
        return data_[i - 1];
    }
    const T& operator[](int i) const
    {
        check(i);
        return data_[i - 1];
    }
    static bool inrange(int i) { return i >= 1 && i <= N; }
    void fill(const T& value) { data_.fill(value); }
    bool operator==(const Table&) const = default;
    auto begin() { return data_.begin(); }
    auto end() { return data_.end(); }
    auto begin() const { return data_.begin(); }
    auto end() const { return data_.end(); }

private:
    static void check(int i)
    {
        if (!inrange(i))
            throwindex(i, N);
    }
    std::array<T, N> data_{};
};
