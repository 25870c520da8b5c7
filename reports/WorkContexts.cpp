/*
 * Lists the distinct non-empty privacy-displayed contexts of the samples, with TextIndex removing
 * repeats while keeping first-appearance order.
 */
#include "reports/WorkContexts.h"

#include "recording/ContextPrivacy.h"
#include "reports/Sessions.h"
#include "reports/TextIndex.h"

namespace Reports {

QStringList workContexts(const SampleList &samples)
{
    TextIndex contexts;
    for (const WorkSample &sample : samples) {
        const QString context = ContextPrivacy::display(sessionContextSource(sample));
        // Samples whose displayed context is empty are left out entirely.
        if (!context.isEmpty())
            contexts.add(context);
    }
    return contexts.texts();
}

} // namespace Reports
