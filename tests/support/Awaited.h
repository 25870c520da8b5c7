#pragma once

#include <QCoroTask>
#include <QEventLoop>

#include <optional>

// Runs the event loop until a coroutine task finishes and hands back its
// result; for tests and benchmarks, which call coroutines from plain code.
namespace awaited_detail {

template<typename T>
QCoro::Task<> deliver(QCoro::Task<T> task, std::optional<T> *into, QEventLoop *loop)
{
    into->emplace(co_await task);
    loop->quit();
}

inline QCoro::Task<> deliver(QCoro::Task<> task, bool *finished, QEventLoop *loop)
{
    co_await task;
    *finished = true;
    loop->quit();
}

} // namespace awaited_detail

template<typename T>
T awaited(QCoro::Task<T> task)
{
    std::optional<T> result;
    QEventLoop loop;
    QCoro::Task<> delivery = awaited_detail::deliver(std::move(task), &result, &loop);
    if (!result)
        loop.exec();
    return std::move(*result);
}

inline void awaited(QCoro::Task<> task)
{
    bool finished = false;
    QEventLoop loop;
    QCoro::Task<> delivery = awaited_detail::deliver(std::move(task), &finished, &loop);
    if (!finished)
        loop.exec();
}
