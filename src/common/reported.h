#pragma once
// Failures raised by our own handlers are caught where Qt calls our code and
// handed to the one reporter; they never unwind through Qt's frames.
#include "common/errors.h"

#include <QObject>
#include <QString>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

// The title of the program's message and error boxes.
inline QString programTitle() { return QStringLiteral("Tesmar Ormix"); }

// What shows a caught failure: the program's application object
// (app/application.h) is one. It sits above this code, so reportFailure
// finds it as the running application through this interface.
class FailureReporter {
public:
    virtual void reportError(const QString& message) = 0;

protected:
    ~FailureReporter() = default;
};

// Shows a caught failure the one way the program shows them (the application
// object's stop box; standard error when the running application is no
// FailureReporter, as in the tools).
void reportFailure(const QString& message);

// Runs `step`; a RuntimeError it raises is reported and the caller goes on.
// Every overridden event handler of ours runs its body through this.
template <typename Step>
void reported(Step&& step) noexcept
{
    try {
        std::forward<Step>(step)();
    } catch (const RuntimeError& error) {
        reportFailure(error.message());
    }
}

namespace reported_detail {

// Calls `f` with as many of the leading arguments as it takes, as Qt does
// for a slot that takes fewer arguments than its signal gives.
template <std::size_t N, typename F, typename Tuple>
void invokeLeading(F& f, Tuple& args)
{
    constexpr bool takesN = []<std::size_t... I>(std::index_sequence<I...>) {
        return std::is_invocable_v<F&, std::tuple_element_t<I, Tuple>...>;
    }(std::make_index_sequence<N> {});
    if constexpr (takesN) {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            std::invoke(f, std::get<I>(args)...);
        }(std::make_index_sequence<N> {});
    } else {
        static_assert(N > 0, "the handler does not take the signal's arguments");
        if constexpr (N > 0)
            invokeLeading<N - 1>(f, args);
    }
}

} // namespace reported_detail

// QObject::connect whose handler runs inside reported(). The handler is a
// member function of `receiver` or any callable; like a slot it may take
// fewer arguments than the signal gives.
template <typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection connectReported(const Sender* sender, Signal signal, Receiver* receiver, Handler handler,
                                         Qt::ConnectionType type = Qt::AutoConnection)
{
    // A member function is bound to its receiver; any other callable is
    // called as it is.
    auto callable = [receiver, handler] {
        if constexpr (std::is_member_function_pointer_v<Handler>) {
            return [receiver, handler](auto&&... args)
                       -> decltype(std::invoke(handler, receiver, std::forward<decltype(args)>(args)...)) {
                return std::invoke(handler, receiver, std::forward<decltype(args)>(args)...);
            };
        } else {
            (void)receiver;
            return handler;
        }
    }();
    return QObject::connect(sender, signal, receiver, [callable](auto&&... args) -> void {
        auto arguments = std::forward_as_tuple(args...);
        reported([&] {
            auto f = callable;
            reported_detail::invokeLeading<sizeof...(args)>(f, arguments);
        });
    }, type);
}
