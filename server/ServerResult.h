#pragma once

#include "server/ServerError.h"

#include <variant>

// Either what a server operation produced or the ServerError that stopped it.
template<typename T>
class ServerResult
{
public:
    ServerResult(T value) : m_state(std::move(value)) {}
    ServerResult(ServerError error) : m_state(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_state); }
    const T &value() const { return std::get<T>(m_state); }
    T &value() { return std::get<T>(m_state); }
    const ServerError &error() const { return std::get<ServerError>(m_state); }

private:
    std::variant<T, ServerError> m_state;
};
