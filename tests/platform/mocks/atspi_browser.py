'''The AT-SPI registry with one registered application shaped like a web
browser: a dialog, an active frame, and in that frame the embedded page
whose address is the window's document. Registry and application share
this process, so the application's pid is the mock's.'''

import dbus

BUS_NAME = 'org.a11y.atspi.Registry'
MAIN_OBJ = '/org/a11y/atspi/accessible/root'
MAIN_IFACE = 'org.a11y.atspi.Accessible'
SYSTEM_BUS = False

PAGE = 'https://anna:secret@example.com/cut-list?take=7#notes'
NO_PROPERTIES = dbus.Dictionary({}, signature='sv')


def load(mock, _parameters):
    me = BUS_NAME
    mock.AddMethod(MAIN_IFACE, 'GetChildren', '', 'a(so)', f'ret = [("{me}", "/app")]')
    mock.AddObject('/app', MAIN_IFACE, NO_PROPERTIES, [
        ('GetChildren', '', 'a(so)', f'ret = [("{me}", "/app/dialog"), ("{me}", "/app/frame")]'),
    ])
    mock.AddObject('/app/dialog', MAIN_IFACE, NO_PROPERTIES, [
        ('GetState', '', 'au', 'ret = [0, 0]'),
    ])
    # State bit 1 is "active"; relation 13 is "embeds", 6 a relation of no interest.
    mock.AddObject('/app/frame', MAIN_IFACE, NO_PROPERTIES, [
        ('GetState', '', 'au', 'ret = [2, 0]'),
        ('GetRelationSet', '', 'a(ua(so))', f'ret = [(6, [("{me}", "/app")]), (13, [("{me}", "/app/page")])]'),
    ])
    mock.AddObject('/app/page', 'org.a11y.atspi.Document', NO_PROPERTIES, [
        ('GetAttributeValue', 's', 's', f'ret = {{"DocURL": "{PAGE}"}}.get(args[0], "")'),
    ])
