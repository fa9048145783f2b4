#pragma once
// The game's windows: one object that the start-up code builds and hands to
// the windows. A window is made the first time it is asked for, hidden, and
// then lives (keeping its controls' contents between uses, and opening again
// where it stood) until the set is taken down, the last made first.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/qt/placement.h"

class WindowSet {
public:
    WindowSet() = default;
    WindowSet(const WindowSet&) = delete;
    WindowSet& operator=(const WindowSet&) = delete;
    ~WindowSet() { clear(); }

    // The window of class W, made now if it was not yet. A window class that
    // reaches other windows takes the set in its constructor.
    template <class W>
    W& get()
    {
        if (W* made = find<W>())
            return *made;
        if constexpr (std::is_constructible_v<W, WindowSet&>)
            return adopt(new W(*this));
        else if constexpr (std::is_default_constructible_v<W>)
            return adopt(new W);
        else
            throw std::logic_error("a window that needs more than the set was asked for before it was made");
    }

    // Takes a window that the caller made (one whose constructor needs more
    // than the set) as the window of its class.
    template <class W>
    W& adopt(W* window)
    {
        // A window that went with the window it belonged to leaves its place.
        std::erase_if(made_, [](const Made& m) { return !m.window; });
        made_.push_back({std::type_index(typeid(W)), window});
        keepplace(*window);
        auto wiring = wiring_.find(std::type_index(typeid(W)));
        if (wiring != wiring_.end())
            for (auto& wire : wiring->second)
                wire(*window);
        return *window;
    }

    // The window of class W when it has been made, else nullptr.
    template <class W>
    W* find() const
    {
        for (const Made& m : made_)
            if (m.type == std::type_index(typeid(W)) && m.window)
                return static_cast<W*>(m.window.data());
        return nullptr;
    }

    // Runs wire on the window of class W when it is made (at once when it
    // already is): where the start-up code connects a window to others.
    template <class W>
    void whenmade(std::function<void(W&)> wire)
    {
        auto wrapped = [wire](QWidget& w) { wire(static_cast<W&>(w)); };
        wiring_[std::type_index(typeid(W))].push_back(wrapped);
        if (W* made = find<W>())
            wire(*made);
    }

    // Deletes every window, the last made first, and forgets the wiring.
    void clear()
    {
        while (!made_.empty()) {
            QPointer<QWidget> w = made_.back().window;
            made_.pop_back();
            delete w.data();
        }
        wiring_.clear();
    }

    // How many windows have been made (the start-up test looks at what the
    // title needs alone).
    size_t madecount() const { return made_.size(); }

private:
    struct Made {
        std::type_index type;
        // Cleared by Qt when a window goes with the window it belongs to.
        QPointer<QWidget> window;
    };
    std::vector<Made> made_;
    std::unordered_map<std::type_index, std::vector<std::function<void(QWidget&)>>> wiring_;
};
