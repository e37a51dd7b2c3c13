#pragma once

#include <QPointer>
#include <QProxyStyle>

// A proxy style that answers the small icon size with a larger value.
class MBiggerIconProxyStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit MBiggerIconProxyStyle(int iconSize);
    ~MBiggerIconProxyStyle() override;

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

    // From the first call on (later calls do nothing), a switch between light and dark drops the
    // base style, so that a fresh one in the new scheme takes its place. The connection lives as
    // long as the context.
    void followColorScheme(QObject* context);

private:
    void colorSchemeChanged(int scheme);

    int m_iconSize;
    int m_colorScheme = 0;
    QPointer<QObject> m_context;
    QMetaObject::Connection m_connection;
    bool m_following = false;
};

// The application's shared style with 40-pixel small icons, made on first use and owned by the
// application object (null without one).
MBiggerIconProxyStyle* bigIconProxyStyle();
