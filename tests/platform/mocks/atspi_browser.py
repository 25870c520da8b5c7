'''The AT-SPI registry with one registered application shaped like a web
browser with two windows: an inactive one and the active one, each frame
embedding the page whose address is the window's document. Registry and
application share this process, so the application's pid is the mock's.'''

import dbus

BUS_NAME = 'org.a11y.atspi.Registry'
MAIN_OBJ = '/org/a11y/atspi/accessible/root'
MAIN_IFACE = 'org.a11y.atspi.Accessible'
SYSTEM_BUS = False

PAGE = 'https://anna:secret@example.com/cut-list?take=7#notes'
OTHER_PAGE = 'https://example.org/other-window'
NO_PROPERTIES = dbus.Dictionary({}, signature='sv')


def load(mock, _parameters):
    me = BUS_NAME
    mock.AddMethod(MAIN_IFACE, 'GetChildren', '', 'a(so)', f'ret = [("{me}", "/app")]')
    mock.AddObject('/app', MAIN_IFACE, NO_PROPERTIES, [
        ('GetChildren', '', 'a(so)', f'ret = [("{me}", "/app/other"), ("{me}", "/app/frame")]'),
    ])
    # State bit 1 is "active"; relation 13 is "embeds", 6 a relation of no interest.
    for frame, page, state in (('/app/other', '/app/other_page', 0), ('/app/frame', '/app/page', 2)):
        mock.AddObject(frame, MAIN_IFACE, NO_PROPERTIES, [
            ('GetState', '', 'au', f'ret = [{state}, 0]'),
            ('GetRelationSet', '', 'a(ua(so))', f'ret = [(6, [("{me}", "/app")]), (13, [("{me}", "{page}")])]'),
        ])
    for page, address in (('/app/page', PAGE), ('/app/other_page', OTHER_PAGE)):
        mock.AddObject(page, 'org.a11y.atspi.Document', NO_PROPERTIES, [
            ('GetAttributeValue', 's', 's', f'ret = {{"DocURL": "{address}"}}.get(args[0], "")'),
        ])
