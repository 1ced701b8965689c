/*
 * Registers the suite's classes, then checks that the form streams can find four of them by their
 * class names.
 */
#include "registration/Quarvel.Registration.h"

#include "framework/FormStreams.h"

#include <gtest/gtest.h>

TEST(RegistrationTest, EverySuiteComponentIsKnownToTheStreams)
{
    Quarvel::RegisterQuarvelClasses();
    for (const char* Name :
        { "TQuarvelLayout", "TQuarvelAdvancedButton", "TQuarvelBadge", "TQuarvelAdvancedHTMLLabel" })
        EXPECT_NE(fw::GetClass(QString::fromLatin1(Name)), nullptr) << Name;
}
