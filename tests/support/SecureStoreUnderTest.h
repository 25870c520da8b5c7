#pragma once

#include "platform/SecureStore.h"

#include <memory>

// The store the test runs against: the in-memory fake, or the desktop's Secret
// Service when tests/support/with-secret-service.sh started the test.
std::unique_ptr<platform::SecureStore> secureStoreUnderTest();
