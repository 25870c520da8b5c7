#pragma once

#include "access/AccessError.h"

#include <variant>

// Either the value an operation produced or the AccessError that stopped it.
template <typename T>
class AccessResult
{
public:
    AccessResult(T value) : m_state(std::move(value)) {}
    AccessResult(AccessError error) : m_state(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_state); }
    const T &value() const { return std::get<T>(m_state); }
    const AccessError &error() const { return std::get<AccessError>(m_state); }

private:
    std::variant<T, AccessError> m_state;
};
