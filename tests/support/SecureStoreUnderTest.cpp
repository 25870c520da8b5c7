#include "tests/support/SecureStoreUnderTest.h"

#include "platform/fake/FakeSecureStore.h"
#include "platform/linux/SecretServiceStore.h"

std::unique_ptr<platform::SecureStore> secureStoreUnderTest()
{
    if (qEnvironmentVariable("QUILLMERE_SECURE_STORE") == QStringLiteral("secret-service"))
        return std::make_unique<platform::linux_desktop::SecretServiceStore>();
    return std::make_unique<platform::fake::FakeSecureStore>();
}
