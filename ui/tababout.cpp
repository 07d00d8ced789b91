#include "ui/tababout.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QtGlobal>

TabAbout::TabAbout(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(tr("Kovra Cartridge Driver/Dumper"));
    auto* groupLayout = new QVBoxLayout(group);

    // The toolkit's version is the one we are built with, and a number is not
    // something a translator should touch.
    const QString credits = tr("* Squirrel 3.1 stable\n"
                               "Copyright (C) 2003-2016\n"
                               "  Alberto Demichelis\n\n")
                            + tr("* Qt ") + QStringLiteral(QT_VERSION_STR)
                            + tr("\nCopyright (C) The Qt Company Ltd.\n"
                                 "  and other contributors");
    auto* creditsLabel = new QLabel(credits, group);
    auto* product = new QLabel(tr("VA Zaduzuvev Urezer"), group);
    auto* rights = new QLabel(tr("Copyright (C) 2025-2026\nkdriver developers"), group);
    auto* site =
        new QLabel(tr("Web site: <a href=\"https://kdriver.example.org\">https://kdriver.example.org</a>"), group);
    site->setOpenExternalLinks(true);
    auto* mail =
        new QLabel(tr("Email: <a href=\"mailto:support@kdriver.example.org\">support@kdriver.example.org</a>"), group);
    mail->setOpenExternalLinks(true);
    auto* description = new QLabel(tr("This program and device, called set, enables to:\n"
                                      "- make game backups from owned cartridges and play them on PC,\n"
                                      "- transfer game saves between cartridge and PC,\n"
                                      "- test written by yourself games directly on console \n"
                                      "  (rewritable cartridge required).\n"),
                                   group);

    for (QLabel* label : {creditsLabel, product, rights, site, mail, description})
        groupLayout->addWidget(label);
    layout->addWidget(group);
}
